# The includes of a module's own files against the modules it declares (see
# DriftwoodModule.cmake). Two uses:
#
#   cmake -DMODULE=<build>/module-includes/<target>.cmake -DSTAMP=<file> -P CheckModuleIncludes.cmake
#     the build's check of one module: fails naming each include of a module the
#     module does not declare itself, and touches STAMP when there is none.
#   cmake -DLIST=<build> -P CheckModuleIncludes.cmake
#     prints, for every module of a configured build, the modules its files include,
#     as its DEPENDS should read, and what it declares but does not include.
#
# An include names a module when its path lies below the module's folder
# ("engine/core/X.h" is engine_core's); the deepest such folder wins, so
# "world/terrain/X.h" is world/terrain's, not world's.
cmake_minimum_required(VERSION 3.25)

# Sets <out> to the modules (other than the module itself) that its files include, in
# the order of <known>, <out>_AT_<dep> to "<file>:<line>" of the first include of
# each and <out>_PATH_<dep> to the path it includes.
function(_module_includes out)
  set(found "")
  foreach(file IN LISTS module_files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" path "${line}")
      set(owner "")
      set(owner_length 0)
      foreach(pair IN LISTS module_known)
        string(REPLACE "=" ";" pair "${pair}")
        list(GET pair 0 name)
        list(GET pair 1 folder)
        string(LENGTH "${folder}/" length)
        string(SUBSTRING "${path}" 0 ${length} head)
        if(head STREQUAL "${folder}/" AND length GREATER owner_length)
          set(owner "${name}")
          set(owner_length ${length})
        endif()
      endforeach()
      if(NOT owner OR owner STREQUAL module OR owner IN_LIST found)
        continue()
      endif()
      list(APPEND found "${owner}")
      # The line number, for the message: the first line that reads so.
      file(READ "${file}" text)
      string(FIND "\n${text}" "\n${line}" at)
      math(EXPR at "${at} + 1")
      string(SUBSTRING "\n${text}" 0 ${at} before)
      string(REGEX REPLACE "[^\n]" "" breaks "${before}")
      string(LENGTH "${breaks}" number)
      file(RELATIVE_PATH shown "${module_root}" "${file}")
      set(${out}_AT_${owner} "${shown}:${number}" PARENT_SCOPE)
      set(${out}_PATH_${owner} "${path}" PARENT_SCOPE)
    endforeach()
  endforeach()
  set(ordered "")
  foreach(pair IN LISTS module_known)
    string(REGEX REPLACE "=.*$" "" name "${pair}")
    if(name IN_LIST found)
      list(APPEND ordered "${name}")
    endif()
  endforeach()
  set(${out} "${ordered}" PARENT_SCOPE)
endfunction()

if(DEFINED MODULE)
  include("${MODULE}")
  _module_includes(used)
  set(faults 0)
  foreach(dep IN LISTS used)
    if(dep IN_LIST module_direct)
      continue()
    endif()
    math(EXPR faults "${faults} + 1")
    string(REGEX MATCH "(^|;)${dep}=[^;]*" via "${module_via}")
    string(REGEX REPLACE "^;?[^=]*=" "" via "${via}")
    if(via)
      set(why "which ${module} reaches only through ${via}")
    else()
      set(why "which ${module} does not depend on")
    endif()
    message(NOTICE "${used_AT_${dep}}: error: \"${used_PATH_${dep}}\" is of module ${dep}, ${why}: "
                   "add ${dep} to the DEPENDS of ${module}")
  endforeach()
  if(faults GREATER 0)
    message(FATAL_ERROR "${module} includes modules it does not declare (above); a module names each "
                        "module it includes in its DEPENDS, not only the ones that bring it along")
  endif()
  file(TOUCH "${STAMP}")
elseif(DEFINED LIST)
  file(STRINGS "${LIST}/module-includes/modules.txt" modules)
  foreach(name IN LISTS modules)
    include("${LIST}/module-includes/${name}.cmake")
    _module_includes(used)
    list(JOIN used " " line)
    set(unused "")
    foreach(dep IN LISTS module_direct)
      if(NOT dep IN_LIST used)
        list(APPEND unused "${dep}")
      endif()
    endforeach()
    if(unused)
      list(JOIN unused " " unused)
      string(APPEND line "    (declared, not included: ${unused})")
    endif()
    message(NOTICE "${module} DEPENDS ${line}")
  endforeach()
else()
  message(FATAL_ERROR "CheckModuleIncludes: give -DMODULE=<file> -DSTAMP=<file> or -DLIST=<build folder>")
endif()
