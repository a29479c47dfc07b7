# Runs one test program with no display and no platform named:
# cmake -DPROGRAM=path -DFILTER=pattern -P run_without_a_display.cmake.
# Passes when the program ends with status 0 and ran at least one test.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=DISPLAY --unset=WAYLAND_DISPLAY
          "${PROGRAM}" "--gtest_filter=${FILTER}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${result}")
endif()
if(NOT output MATCHES "\\[  PASSED  \\] [1-9]")
  message(FATAL_ERROR "no test of ${PROGRAM} matched ${FILTER}")
endif()
