# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DBUILD_DIR=<build> -DTARGET=<probe> -DOUTCOME=allowed|refused -DHEADER=<header> -P CheckProbe.cmake
# Builds one layering probe (tests/layering/CMakeLists.txt) and fails unless the outcome is
# the expected one: `allowed` must compile; `refused` must stop because HEADER is not found.
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

if(OUTCOME STREQUAL "allowed")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TARGET} should compile but does not:\n${output}")
  endif()
  message(STATUS "${HEADER} compiles, as it should")
elseif(OUTCOME STREQUAL "refused")
  if(status EQUAL 0)
    message(FATAL_ERROR "${TARGET} compiled: the wrong-way include of ${HEADER} is not refused")
  endif()
  string(FIND "${output}" "${HEADER}: No such file or directory" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TARGET} failed, but not because ${HEADER} was not found:\n${output}")
  endif()
  message(STATUS "${HEADER} is not found, as it should not be")
else()
  message(FATAL_ERROR "OUTCOME must be allowed or refused, not '${OUTCOME}'")
endif()
