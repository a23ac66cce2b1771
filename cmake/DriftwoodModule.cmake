# Modules: a source folder built as one OBJECT library that sees only the folders
# it was declared to depend on, so the folders of a library form a one-way graph
# that the build enforces.

# driftwood_module(<target> FOLDER <folder> [DEPENDS <module>...] [LIBS <target>...]
#                  [SOURCES <file>...])
#
#   <target>  name of the OBJECT library made for the folder.
#   FOLDER    the folder below src/ ("engine/core"). Its .cpp files are the module's,
#             and so are those of its subfolders, except subfolders that are modules
#             of their own; declare those first (they are left out of this one).
#   DEPENDS   the modules whose headers this one's own files include, each of them:
#             one reached only through another is not enough. Each must be declared
#             already, so a cycle cannot be written.
#   LIBS      third-party targets its sources or headers need (include folders,
#             compile definitions); they pass on to the modules that depend on it,
#             and to the library made from it.
#   SOURCES   more files to compile into the module (outside src/, for instance).
#
# Each module compiles against an include tree of its own, made at configure time
# under the build folder: links to its own folder and to the folders of the modules
# it depends on and of theirs (their headers include their own dependencies), laid
# out as below src/, so "engine/core/X.h" reads as everywhere else. An include from
# any other folder fails with "No such file or directory". Before the module
# compiles, the build checks its own files' includes against its DEPENDS
# (CheckModuleIncludes.cmake), again whenever one of them changes: an include of a
# module reached only through another fails there, naming the file and line.
function(driftwood_module target)
  cmake_parse_arguments(PARSE_ARGV 1 M "" "FOLDER" "DEPENDS;LIBS;SOURCES")
  if(NOT M_FOLDER)
    message(FATAL_ERROR "driftwood_module(${target}): FOLDER is required")
  endif()
  if(M_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "driftwood_module(${target}): unknown arguments ${M_UNPARSED_ARGUMENTS}")
  endif()
  if(TARGET ${target})
    message(FATAL_ERROR "driftwood_module(${target}): a target of that name exists already")
  endif()
  set(src_root "${PROJECT_SOURCE_DIR}/src")
  set(folder_path "${src_root}/${M_FOLDER}")
  if(NOT IS_DIRECTORY "${folder_path}")
    message(FATAL_ERROR "driftwood_module(${target}): no folder src/${M_FOLDER}")
  endif()

  get_property(known GLOBAL PROPERTY DRIFTWOOD_MODULES)
  foreach(other IN LISTS known)
    get_property(other_folder GLOBAL PROPERTY DRIFTWOOD_MODULE_FOLDER_${other})
    if(other_folder STREQUAL M_FOLDER)
      message(FATAL_ERROR "driftwood_module(${target}): src/${M_FOLDER} is module ${other} already")
    endif()
    string(FIND "${M_FOLDER}/" "${other_folder}/" at)
    if(at EQUAL 0)
      message(FATAL_ERROR "driftwood_module(${target}): module ${other} (src/${other_folder}) took the files of "
                          "src/${M_FOLDER}; declare ${target} before ${other}")
    endif()
  endforeach()

  # Dependencies, with theirs: every one must be known by now.
  set(deps "")
  set(libs ${M_LIBS})
  foreach(dep IN LISTS M_DEPENDS)
    if(NOT dep IN_LIST known)
      message(FATAL_ERROR "driftwood_module(${target}): depends on ${dep}, which is not a module declared "
                          "before ${target}")
    endif()
    get_property(dep_deps GLOBAL PROPERTY DRIFTWOOD_MODULE_DEPS_${dep})
    get_property(dep_libs GLOBAL PROPERTY DRIFTWOOD_MODULE_LIBS_${dep})
    list(APPEND deps ${dep} ${dep_deps})
    list(APPEND libs ${dep_libs})
  endforeach()
  list(REMOVE_DUPLICATES deps)
  list(REMOVE_DUPLICATES libs)

  # Files: the folder's own, less the subfolders that are modules.
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder_path}/*.cpp" "${folder_path}/*.h")
  set(sub_modules "")
  foreach(other IN LISTS known)
    get_property(other_folder GLOBAL PROPERTY DRIFTWOOD_MODULE_FOLDER_${other})
    string(FIND "${other_folder}/" "${M_FOLDER}/" at)
    if(at EQUAL 0)
      list(APPEND sub_modules "${other_folder}")
      list(FILTER files EXCLUDE REGEX "^${src_root}/${other_folder}/")
    endif()
  endforeach()
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  add_library(${target} OBJECT ${sources} ${M_SOURCES})

  # The include tree: this folder and those of the dependencies, nothing else.
  set(tree "${CMAKE_BINARY_DIR}/include-trees/${target}")
  file(REMOVE_RECURSE "${tree}")
  _driftwood_link_folder("${tree}" "${M_FOLDER}" "${sub_modules}")
  foreach(dep IN LISTS deps)
    get_property(dep_folder GLOBAL PROPERTY DRIFTWOOD_MODULE_FOLDER_${dep})
    get_property(dep_subs GLOBAL PROPERTY DRIFTWOOD_MODULE_SUBMODULES_${dep})
    _driftwood_link_folder("${tree}" "${dep_folder}" "${dep_subs}")
  endforeach()
  target_include_directories(${target} PRIVATE "${tree}")
  if(libs)
    target_link_libraries(${target} PUBLIC ${libs})
  endif()

  _driftwood_check_includes(${target} "${M_FOLDER}" "${M_DEPENDS}" "${files}")

  set_property(GLOBAL APPEND PROPERTY DRIFTWOOD_MODULES ${target})
  set_property(GLOBAL PROPERTY DRIFTWOOD_MODULE_FOLDER_${target} "${M_FOLDER}")
  set_property(GLOBAL PROPERTY DRIFTWOOD_MODULE_SUBMODULES_${target} "${sub_modules}")
  set_property(GLOBAL PROPERTY DRIFTWOOD_MODULE_DEPS_${target} "${deps}")
  set_property(GLOBAL PROPERTY DRIFTWOOD_MODULE_LIBS_${target} "${libs}")
endfunction()

# driftwood_library(<target> MODULES <module>...)
#
#   A static library of the modules' objects, to be linked whole (components
#   and services register from static initialisers). It passes on the modules'
#   LIBS and lets its users include anything below src/.
function(driftwood_library target)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "MODULES")
  set(objects "")
  set(libs "")
  get_property(known GLOBAL PROPERTY DRIFTWOOD_MODULES)
  foreach(module IN LISTS L_MODULES)
    if(NOT module IN_LIST known)
      message(FATAL_ERROR "driftwood_library(${target}): ${module} is not a module")
    endif()
    get_property(module_libs GLOBAL PROPERTY DRIFTWOOD_MODULE_LIBS_${module})
    list(APPEND objects "$<TARGET_OBJECTS:${module}>")
    list(APPEND libs ${module_libs})
  endforeach()
  list(REMOVE_DUPLICATES libs)
  add_library(${target} STATIC ${objects})
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${libs})
endfunction()

# Links src/<folder> into <tree>/<folder>. A folder with module subfolders is made
# of links to its entries instead, leaving those subfolders out.
function(_driftwood_link_folder tree folder sub_modules)
  set(from "${PROJECT_SOURCE_DIR}/src/${folder}")
  set(to "${tree}/${folder}")
  get_filename_component(parent "${to}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT sub_modules)
    if(NOT EXISTS "${to}")
      file(CREATE_LINK "${from}" "${to}" SYMBOLIC)
    endif()
    return()
  endif()
  file(MAKE_DIRECTORY "${to}")
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE "${from}" "${from}/*")
  foreach(entry IN LISTS entries)
    if("${folder}/${entry}" IN_LIST sub_modules OR EXISTS "${to}/${entry}")
      continue()
    endif()
    # A folder with a module deeper down is linked entry by entry in turn.
    set(holds_module FALSE)
    foreach(sub IN LISTS sub_modules)
      string(FIND "${sub}" "${folder}/${entry}/" at)
      if(at EQUAL 0)
        set(holds_module TRUE)
      endif()
    endforeach()
    if(holds_module)
      _driftwood_link_folder("${tree}" "${folder}/${entry}" "${sub_modules}")
    else()
      file(CREATE_LINK "${from}/${entry}" "${to}/${entry}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

# The check of a module's own files' includes against its DEPENDS: what the check
# needs goes to <build>/module-includes/<target>.cmake, and a stamp beside it is
# made again, before the module compiles, whenever that file or one of the module's
# files changes.
function(_driftwood_check_includes target folder direct files)
  get_property(known GLOBAL PROPERTY DRIFTWOOD_MODULES)
  set(folders "")
  set(via "")
  foreach(other IN LISTS known)
    get_property(other_folder GLOBAL PROPERTY DRIFTWOOD_MODULE_FOLDER_${other})
    list(APPEND folders "${other}=${other_folder}")
    if(other IN_LIST direct)
      continue()
    endif()
    # Through which of the declared ones it comes, for the message.
    foreach(dep IN LISTS direct)
      get_property(dep_deps GLOBAL PROPERTY DRIFTWOOD_MODULE_DEPS_${dep})
      if(other IN_LIST dep_deps)
        list(APPEND via "${other}=${dep}")
        break()
      endif()
    endforeach()
  endforeach()
  list(APPEND folders "${target}=${folder}")

  set(dir "${CMAKE_BINARY_DIR}/module-includes")
  set(check_file "${dir}/${target}.cmake")
  set(stamp "${dir}/${target}.stamp")
  _driftwood_write_if_changed("${check_file}"
    "set(module ${target})\n"
    "set(module_root [==[${PROJECT_SOURCE_DIR}]==])\n"
    "set(module_direct [==[${direct}]==])\n"
    "set(module_known [==[${folders}]==])\n"
    "set(module_via [==[${via}]==])\n"
    "set(module_files [==[${files}]==])\n")
  list(APPEND known ${target})
  list(JOIN known "\n" index)
  _driftwood_write_if_changed("${dir}/modules.txt" "${index}\n")

  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckModuleIncludes.cmake")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DMODULE=${check_file}" "-DSTAMP=${stamp}" -P "${script}"
    DEPENDS "${check_file}" "${script}" ${files}
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_includes)
endfunction()

# Writes <path> only when its text changes, so what depends on it is not made again
# at every configure.
function(_driftwood_write_if_changed path)
  string(CONCAT text ${ARGN})
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()
