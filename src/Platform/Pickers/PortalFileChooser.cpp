/*
 * Asks the desktop portal for a file and waits for its answer on the calling thread. Choose checks
 * for a bus and a portal, subscribes to the Response signal, calls OpenFile and then runs a main
 * loop until OnResponse or the cancel stopper quits it. The private main context, pushed as the
 * thread's default, is what brings the signal to this thread. The outer optional stays empty when
 * the portal could not be used, which tells the caller to try another chooser.
 */
#include "Platform/Pickers/PortalFileChooser.h"

#include <gio/gio.h>

#include <atomic>
#include <string>

namespace Platform {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";

// Lives on the stack of Choose and is handed to OnResponse as a raw pointer, so the signal
// subscription has to end before it goes out of scope.
struct Waiting {
    GMainLoop* loop = nullptr;
    bool answered = false;
    std::optional<std::filesystem::path> file;
};

void OnResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters, gpointer data)
{
    auto* waiting = static_cast<Waiting*>(data);
    guint32 response = 2;
    GVariant* results = nullptr;
    g_variant_get(parameters, "(u@a{sv})", &response, &results);
    waiting->answered = true;
    // 0: chosen; 1: cancelled by the user; 2: ended otherwise.
    if (response == 0 && results) {
        const gchar** uris = nullptr;
        // The array belongs to us but its strings are borrowed from results, so only the array is
        // freed, and results must outlive their use. Only the first URI is read. One that is not a
        // local file leaves file empty, which the caller sees as a cancel.
        if (g_variant_lookup(results, "uris", "^a&s", &uris) && uris && uris[0]) {
            if (gchar* path = g_filename_from_uri(uris[0], nullptr, nullptr)) {
                waiting->file = std::filesystem::path(path);
                g_free(path);
            }
        }
        g_free(uris);
    }
    if (results)
        g_variant_unref(results);
    g_main_loop_quit(waiting->loop);
}

bool HasPortal(GDBusConnection* bus)
{
    // Asks the bus itself whether the portal's name has an owner; an error or no reply within two
    // seconds counts as no portal.
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", kPortal), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (!reply)
        return false;
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

// The result is a floating variant, which the g_variant_new call in Choose takes over. The token
// must be the one used in the request path there, or the answer would arrive on another path.
GVariant* Options(const PickRequest& request, const std::filesystem::path& pictures, const std::string& token)
{
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
    // Without MIME types no filter is sent, so any file can be chosen. Otherwise all types go into
    // a single filter labelled with the request's title.
    if (!request.mimeTypes.empty()) {
        GVariantBuilder rules;
        g_variant_builder_init(&rules, G_VARIANT_TYPE("a(us)"));
        for (const auto& type : request.mimeTypes)
            g_variant_builder_add(&rules, "(us)", 1u, type.c_str()); // 1: a MIME type
        GVariantBuilder filters;
        g_variant_builder_init(&filters, G_VARIANT_TYPE("a(sa(us))"));
        g_variant_builder_add(&filters, "(s@a(us))", request.title.c_str(), g_variant_builder_end(&rules));
        g_variant_builder_add(&options, "{sv}", "filters", g_variant_builder_end(&filters));
    }
    if (request.start == PickerStart::Pictures) {
        // A NUL-terminated byte string.
        const std::string folder = pictures.string();
        g_variant_builder_add(&options, "{sv}", "current_folder", g_variant_new_bytestring(folder.c_str()));
    }
    return g_variant_builder_end(&options);
}

}

std::optional<std::optional<std::filesystem::path>> PortalFileChooser::Choose(const PickRequest& request, const std::filesystem::path& pictures,
    PickCancel& cancel)
{
    // Tested before GIO is asked, because GIO has its own ways of finding or starting a bus when
    // the variable is not set.
    if (!g_getenv("DBUS_SESSION_BUS_ADDRESS"))
        return std::nullopt;
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    std::optional<std::optional<std::filesystem::path>> outcome;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus && HasPortal(bus)) {
        // A new number for each pick gives each its own request path, so a late answer to an
        // earlier pick cannot be taken for this one.
        static std::atomic<unsigned> counter { 0 };
        const std::string token = "quilbo" + std::to_string(++counter);
        // The request's object path is known before the call, so its answer cannot be missed.
        std::string sender = g_dbus_connection_get_unique_name(bus) + 1;
        // The portal builds the path from the unique bus name without its colon and with dots as
        // underscores: ":1.42" becomes "1_42".
        for (char& c : sender)
            if (c == '.')
                c = '_';
        const std::string requestPath = std::string(kPortalPath) + "/request/" + sender + "/" + token;

        Waiting waiting;
        waiting.loop = g_main_loop_new(context, FALSE);
        // The signal is queued on the private context and handled only once the loop runs, so a
        // response that overtakes the OpenFile reply is kept. No match rule is needed because the
        // portal addresses the signal to this connection.
        const guint subscription = g_dbus_connection_signal_subscribe(bus, kPortal, "org.freedesktop.portal.Request", "Response",
            requestPath.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NO_MATCH_RULE, OnResponse, &waiting, nullptr);
        GError* error = nullptr;
        // The reply only confirms the request; the user's choice comes later as the Response
        // signal.
        GVariant* reply = g_dbus_connection_call_sync(bus, kPortal, kPortalPath, "org.freedesktop.portal.FileChooser", "OpenFile",
            g_variant_new("(ss@a{sv})", "", request.title.c_str(), Options(request, pictures, token)), G_VARIANT_TYPE("(o)"),
            G_DBUS_CALL_FLAGS_NONE, G_MAXINT, nullptr, &error);
        if (reply) {
            g_variant_unref(reply);
            GMainLoop* loop = waiting.loop;
            // Called on the thread that cancels: it asks the portal to close its dialog and ends
            // the wait without expecting a response.
            cancel.SetStopper([loop, bus, requestPath] {
                g_dbus_connection_call(bus, kPortal, requestPath.c_str(), "org.freedesktop.portal.Request", "Close", nullptr, nullptr,
                    G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
                g_main_loop_quit(loop);
            });
            if (!cancel.cancelled())
                g_main_loop_run(waiting.loop);
            // Takes the same lock under which Cancel runs the stopper, so once this returns no
            // stopper is still using the loop or the bus, and both can be released.
            cancel.SetStopper(nullptr);
            // A cancel sets the outer optional with an empty inner one, so that no second chooser
            // opens after it.
            outcome = waiting.answered ? waiting.file : std::nullopt;
        } else {
            // The portal is there but refused the call (an old one without this interface): try a dialog.
            g_clear_error(&error);
        }
        g_dbus_connection_signal_unsubscribe(bus, subscription);
        g_main_loop_unref(waiting.loop);
    }
    if (bus)
        g_object_unref(bus);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return outcome;
}

}
