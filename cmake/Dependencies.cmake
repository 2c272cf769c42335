# Every library comes from Debian's packages (scripts/install.sh installs them).
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(box2d REQUIRED)
find_package(CURL REQUIRED)
find_package(PkgConfig REQUIRED)
# SDL2 with its font, image and sound add-ons, as one imported target from their pkg-config files.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer)
# A small HTTP server (the loopback servers of the tests). Its library is built with TLS and compression
# support, so users must compile with the same definitions: the imported target carries them.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
