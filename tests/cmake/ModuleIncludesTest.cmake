# A tiny project of three modules, low < mid < top, built step by step: top may use
# mid's header, which includes low's, but an include of low's own header from top
# fails the next build until top declares low.
#   cmake -DDRIFTWOOD_CMAKE=<cmake folder> -DWORK=<folder> -DGENERATOR=<name>
#         -DCXX=<compiler> -P ModuleIncludesTest.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/src/low/Low.h" "#pragma once\ninline int Low() { return 1; }\n")
file(WRITE "${WORK}/src/low/Low.cpp" "#include \"low/Low.h\"\nint LowTwice() { return 2 * Low(); }\n")
file(WRITE "${WORK}/src/mid/Mid.h" "#pragma once\n#include \"low/Low.h\"\ninline int Mid() { return Low() + 1; }\n")
file(WRITE "${WORK}/src/mid/Mid.cpp" "#include \"mid/Mid.h\"\nint MidTwice() { return 2 * Mid(); }\n")

# Written only when it changes, so a step that keeps top's DEPENDS does not configure again.
include("${DRIFTWOOD_CMAKE}/DriftwoodModule.cmake")
function(project_with top_depends)
  _driftwood_write_if_changed("${WORK}/CMakeLists.txt"
    "cmake_minimum_required(VERSION 3.25)\n"
    "project(ModuleIncludes LANGUAGES CXX)\n"
    "include([==[${DRIFTWOOD_CMAKE}/DriftwoodModule.cmake]==])\n"
    "driftwood_module(low FOLDER low)\n"
    "driftwood_module(mid FOLDER mid DEPENDS low)\n"
    "driftwood_module(top FOLDER top DEPENDS ${top_depends})\n")
endfunction()

set(uses_mid "#include \"mid/Mid.h\"\nint Top() { return Mid(); }\n")
set(uses_both "#include \"mid/Mid.h\"\n#include \"low/Low.h\"\nint Top() { return Mid() + Low(); }\n")
# Each step: top's DEPENDS, its source, and what the build must say ("" for success).
set(steps
  "mid|uses_mid|"
  "mid|uses_both|src/top/Top.cpp:2: error: \"low/Low.h\" is of module low, which top reaches only through mid: add low to the DEPENDS of top"
  "mid low|uses_both|")

project_with(mid)
file(WRITE "${WORK}/src/top/Top.cpp" "${uses_mid}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}" -B "${WORK}/build" -G "${GENERATOR}"
                        "-DCMAKE_CXX_COMPILER=${CXX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the tiny project does not configure:\n${output}")
endif()

set(number 0)
foreach(step IN LISTS steps)
  math(EXPR number "${number} + 1")
  string(REPLACE "|" ";" step "${step}")
  list(GET step 0 depends)
  list(GET step 1 source)
  list(GET step 2 expected)
  # Only the files tell the build: in the second step the changed source alone must
  # bring the check back.
  project_with("${depends}")
  file(WRITE "${WORK}/src/top/Top.cpp" "${${source}}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/build"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "step ${number} (top DEPENDS ${depends}) should build:\n${output}")
    endif()
  else()
    string(FIND "${output}" "${expected}" at)
    if(result EQUAL 0 OR at EQUAL -1)
      message(FATAL_ERROR "step ${number} (top DEPENDS ${depends}) should fail with\n  ${expected}\n"
                          "and ended with ${result}:\n${output}")
    endif()
  endif()
endforeach()
