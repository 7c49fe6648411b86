# Compiles one-line sources with a layer target's include path: every ALLOWED header must
# compile, and every FORBIDDEN one must fail because the compiler cannot find it, so the
# layers' rules are checked by the build itself and the check is seen to fail when it should.
#
#   cmake -DCXX=... -DINCLUDES=a|b -DALLOWED=x|y -DFORBIDDEN=p|q -DWORK=dir -P layer_probe.cmake
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" allowed "${ALLOWED}")
string(REPLACE "|" ";" forbidden "${FORBIDDEN}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir ${includes})
  list(APPEND flags "-I${dir}")
endforeach()
file(MAKE_DIRECTORY ${WORK})

function(probe header outcome)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(source ${WORK}/${name}.cpp)
  file(WRITE ${source} "#include ${header}\n")
  execute_process(COMMAND ${CXX} ${flags} ${source}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${outcome} ${status} PARENT_SCOPE)
  set(probe_output "${out}" PARENT_SCOPE)
endfunction()

set(failures 0)
foreach(header ${allowed})
  probe("${header}" status)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${header} should compile in this layer but does not:\n${probe_output}")
    math(EXPR failures "${failures} + 1")
  else()
    message(STATUS "visible, as it should be: ${header}")
  endif()
endforeach()
foreach(header ${forbidden})
  probe("${header}" status)
  # The header itself must be the one not found: a header of a higher layer that is seen
  # but fails on what it includes in turn (a Qt header) still breaks the rule.
  string(REGEX REPLACE "^[\"<](.*)[\">]$" "\\1" path "${header}")
  string(REPLACE "." "\\." path "${path}")
  if(status EQUAL 0)
    message(SEND_ERROR "${header} is visible from this layer, above which it lies")
    math(EXPR failures "${failures} + 1")
  elseif(NOT probe_output MATCHES "${path}: No such file or directory")
    message(SEND_ERROR "${header} failed for another reason than not being visible:\n${probe_output}")
    math(EXPR failures "${failures} + 1")
  else()
    message(STATUS "not visible, as it should be: ${header}")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layer rule(s) broken")
endif()
