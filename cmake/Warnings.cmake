# Warnings for our own code; -Werror in CI.
add_library(sullam_warnings INTERFACE)
target_compile_options(sullam_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wconversion
  -Wsign-conversion -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
if(SULLAM_WERROR)
  target_compile_options(sullam_warnings INTERFACE -Werror)
endif()
if(SULLAM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
