# Compile settings shared by every target of the project.
add_library(redtevo_settings INTERFACE)
target_compile_features(redtevo_settings INTERFACE cxx_std_20)
target_compile_options(redtevo_settings INTERFACE
    -Wall -Wextra -Wold-style-cast -Wnon-virtual-dtor -Wshadow
    $<$<BOOL:${REDTEVO_WERROR}>:-Werror>)
target_compile_definitions(redtevo_settings INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT
    REDTEVO_VERSION="${PROJECT_VERSION}")
if(REDTEVO_BUILD_FUZZ)
    target_compile_options(redtevo_settings INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(REDTEVO_SANITIZE)
    target_compile_options(redtevo_settings INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(redtevo_settings INTERFACE -fsanitize=address,undefined)
endif()
