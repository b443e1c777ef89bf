# The warnings every target of the project compiles with, on this machine and
# in the browser build: target_compile_options(T PRIVATE ${TREVLO_WARNINGS}).
set(TREVLO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual)
if(EMSCRIPTEN)
  # EM_JS bodies are JavaScript kept in a string literal.
  list(APPEND TREVLO_WARNINGS -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)
endif()
option(TREVLO_WERROR "Treat warnings as errors" OFF)
if(TREVLO_WERROR)
  list(APPEND TREVLO_WARNINGS -Werror)
endif()
