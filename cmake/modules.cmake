# One static library per folder, with its tests as one GoogleTest program.
#
#   b4_module(<name> [WINDOWS_ONLY] [NO_DESKTOP] [DEPS <targets>...] [LIBS <libs>...] [TEST_LIBS <libs>...])
#
# Sources: <folder>/*.cpp everywhere, <folder>/win32/*.cpp on Windows, <folder>/native/*.cpp
# in the native builds. Tests: tests/<folder>/*.cpp, plus tests/<folder>/win32/*.cpp on Windows
# and tests/<folder>/native/*.cpp in the native builds.
# Under Wine every test program is one CTest entry: each Wine start costs about a second.
# windres reports no included files: the resource scripts given are rebuilt whenever any resource
# script or resource id header of the programs changes.
function(b4_rc_depends)
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/editor/*/app/*.rc ${CMAKE_SOURCE_DIR}/editor/*/app/*.h
       ${CMAKE_SOURCE_DIR}/game/*/app/*.rc ${CMAKE_SOURCE_DIR}/game/*/app/*.h)
  foreach(src ${ARGN})
    if(src MATCHES "\\.rc$")
      set_source_files_properties(${src} PROPERTIES OBJECT_DEPENDS "${scripts}")
    endif()
  endforeach()
endfunction()

# NO_DESKTOP: under Wine the module's tests show no window, send no input and take no focus
# (message-only windows aside), so they run beside other tests; the others run one at a time.
function(b4_module name)
  cmake_parse_arguments(M "WINDOWS_ONLY;NO_DESKTOP" "" "DEPS;LIBS;TEST_LIBS" ${ARGN})
  if(M_WINDOWS_ONLY AND NOT WIN32)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(WIN32)
    file(GLOB plat CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win32/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/win32/*.rc)
  else()
    file(GLOB plat CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/native/*.cpp)
  endif()
  # The ThreadSanitizer build makes a library only when one of its test programs links it.
  if(B4_TSAN)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  if(NOT srcs AND NOT plat)
    # A folder whose code is all for the other platform still gives its dependents a library.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${empty} "")
    set(srcs ${empty})
  endif()
  add_library(${name} STATIC ${exclude} ${srcs} ${plat})
  b4_rc_depends(${plat})
  target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_LIBS})
  set_property(GLOBAL APPEND PROPERTY B4_MODULES ${name})

  if(B4_FUZZ)
    return()
  endif()
  set(tdir ${CMAKE_SOURCE_DIR}/tests/${rel})
  file(GLOB tsrcs CONFIGURE_DEPENDS ${tdir}/*.cpp)
  if(WIN32)
    file(GLOB tplat CONFIGURE_DEPENDS ${tdir}/win32/*.cpp ${tdir}/win32/*.rc)
    list(APPEND tsrcs ${tplat})
  else()
    file(GLOB tplat CONFIGURE_DEPENDS ${tdir}/native/*.cpp)
    list(APPEND tsrcs ${tplat})
  endif()
  if(B4_TSAN)
    set(keep)
    foreach(t ${tsrcs})
      file(RELATIVE_PATH r ${CMAKE_SOURCE_DIR} ${t})
      if(r IN_LIST B4_TSAN_TESTS)
        list(APPEND keep ${t})
      endif()
    endforeach()
    set(tsrcs ${keep})
  endif()
  if(tsrcs)
    set(tname test_${name})
    add_executable(${tname} ${tsrcs})
    b4_rc_depends(${tsrcs})
    target_link_libraries(${tname} PRIVATE ${name} ${M_TEST_LIBS} b4_testmain gmock)
    if(WIN32)
      target_link_options(${tname} PRIVATE -mconsole)
    endif()
    add_test(NAME ${tname} COMMAND ${tname} --gtest_brief=1)
    if(WIN32 AND NOT M_NO_DESKTOP)
      # The test programs share one X display: keys sent to one window must not go to another
      # program's window that took the focus meanwhile.
      set_tests_properties(${tname} PROPERTIES RUN_SERIAL TRUE LABELS desktop)
    endif()
    set_tests_properties(${tname} PROPERTIES TIMEOUT 600
      ENVIRONMENT "B4_SOURCE_DIR=${CMAKE_SOURCE_DIR};B4_ASSET_DIR=${CMAKE_BINARY_DIR}/assets")
  endif()
endfunction()
