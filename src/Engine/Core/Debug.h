#pragma once
// The engine log. Messages take "{0}", "{1}" ... placeholders filled from the arguments in order:
//   Debug::LogError("Could not init storage -> {0}", error.what());
// Numbers are written in the C locale; bools as "True" / "False". Never pass a secret.

#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Debug {
public:
    template<typename... Args>
    static void Log(std::string_view format, const Args&... args) { Write(0, Format(format, args...)); }
    template<typename... Args>
    static void LogWarning(std::string_view format, const Args&... args) { Write(1, Format(format, args...)); }
    template<typename... Args>
    static void LogError(std::string_view format, const Args&... args) { Write(2, Format(format, args...)); }

    // Runs `work`; an exception it raises is logged as `failureFormat`, the exception's text as {0}, and the call
    // returns false. For steps that must fail alone and let the next one run.
    template<typename F>
    static bool Guarded(std::string_view failureFormat, F&& work)
    {
        return Guarded(work, [&](std::string_view error) { LogError(failureFormat, error); });
    }
    // The same, with the failure's text handed to `report` (which builds its own message, only when needed).
    template<typename F, typename Report>
        requires std::is_invocable_v<Report&, std::string_view>
    static bool Guarded(F&& work, Report&& report)
    {
        try {
            work();
            return true;
        } catch (const std::exception& e) {
            report(std::string_view(e.what()));
        } catch (...) {
            report(std::string_view("an exception of unknown type"));
        }
        return false;
    }

    template<typename... Args>
    static std::string Format(std::string_view format, const Args&... args)
    {
        std::vector<std::string> texts { ToText(args)... };
        return Substitute(format, texts);
    }

    template<typename T>
    static std::string ToText(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            std::ostringstream out;
            out.imbue(std::locale::classic());
            out << value;
            return out.str();
        }
    }

private:
    static void Write(int level, const std::string& message);
    static std::string Substitute(std::string_view format, const std::vector<std::string>& texts);
};

}
