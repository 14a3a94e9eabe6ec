# The Debian libraries the app's layers link, one imported target per wrapping layer (tools/packages.txt installs
# them). A layer links its own PRIVATE: no layer above it sees their headers, and tools/checks/layer-includes.sh
# keeps it so. nlohmann JSON is the JSON service itself, open to every layer.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json REQUIRED)

# Platform: windows and clipboard, HTTP, preferences, crypto, JPEG and PNG, PDF (poppler on Cairo), audio decoding,
# notifications, video devices, content types, the desktop portal over D-Bus.
pkg_check_modules(QUILBO_PLATFORM_DEPS REQUIRED IMPORTED_TARGET
  sdl2 libcurl sqlite3 openssl libturbojpeg libpng poppler-glib cairo libmpg123 libnotify libv4l2 libmagic gio-2.0)
# Engine: drawing, text layout and shaping, installed fonts, Unicode properties.
pkg_check_modules(QUILBO_ENGINE_DEPS REQUIRED IMPORTED_TARGET
  cairo pangocairo pangoft2 fontconfig freetype2 harfbuzz icu-uc icu-i18n)

if(QUILBO_BUILD_TESTS)
  find_package(GTest REQUIRED)
  # The tests' loopback servers.
  pkg_check_modules(QUILBO_TEST_DEPS REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(QUILBO_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
