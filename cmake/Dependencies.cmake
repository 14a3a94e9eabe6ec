# Every Debian library the layers link, gathered in one interface target. tools/packages.txt installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(QDEPS REQUIRED IMPORTED_TARGET
  sdl2 cairo pangocairo pangoft2 fontconfig freetype2 harfbuzz libcurl sqlite3 openssl
  icu-uc icu-i18n cpp-httplib libturbojpeg libpng poppler-glib libmpg123 libnotify)

add_library(quilbo_deps INTERFACE)
target_link_libraries(quilbo_deps INTERFACE PkgConfig::QDEPS nlohmann_json::nlohmann_json Threads::Threads)
