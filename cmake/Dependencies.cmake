# Every dependency comes from a Debian package (see the README's list).
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Widgets Network Svg Test PrintSupport)

# The Firebird client ships no pkg-config or CMake file.
find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h REQUIRED)
find_library(FIREBIRD_CLIENT_LIBRARY fbclient REQUIRED)
add_library(Firebird::Client UNKNOWN IMPORTED)
set_target_properties(Firebird::Client PROPERTIES
    IMPORTED_LOCATION ${FIREBIRD_CLIENT_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${FIREBIRD_INCLUDE_DIR})
