# Warnings and sanitizers are set per target, never globally.

set(CHUNKSCOPE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference
    -Wimplicit-fallthrough)

function(chunkscope_sanitize target)
  if(CHUNKSCOPE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined -fno-sanitize-recover=all)
    # As in the fuzz builds: an index past a row's span is caught inside a buffer too.
    target_compile_definitions(${target} PRIVATE _GLIBCXX_ASSERTIONS)
  endif()
  if(CHUNKSCOPE_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                             -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    # The standard library's own checks too: an index past a row's span is caught even where
    # it still lands inside the bitmap's buffer, which the address sanitizer cannot see.
    target_compile_definitions(${target} PRIVATE _GLIBCXX_ASSERTIONS)
  endif()
endfunction()

# The plain-C++ code gets the strictest set.
function(chunkscope_strict_target target)
  target_compile_options(${target} PRIVATE ${CHUNKSCOPE_WARNINGS})
  if(CHUNKSCOPE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  chunkscope_sanitize(${target})
endfunction()

# Qt code: the same set minus the conversion warnings Qt's int-based API makes noisy.
function(chunkscope_gui_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Woverloaded-virtual -Wimplicit-fallthrough)
  if(CHUNKSCOPE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  chunkscope_sanitize(${target})
endfunction()

# Tests and tools: warnings on, conversions relaxed for readable fixtures.
function(chunkscope_test_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(CHUNKSCOPE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  chunkscope_sanitize(${target})
endfunction()
