# Every folder's sources are gathered by pattern, so adding a file needs no edit here.

# A "dir" argument may be a list of folders ("src/core/shared;src/core/weld"): one target, several folders.
function(_orvendal_glob out pattern dirs)
  set(found)
  foreach(d IN LISTS dirs)
    file(GLOB g CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/${pattern})
    list(APPEND found ${g})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_orvendal_sources out dir)
  _orvendal_glob(srcs "*.cpp" "${dir}")
  if(NOT srcs)
    # A folder without sources yet still gives a library others can link.
    set(stub ${CMAKE_BINARY_DIR}/stubs/${out}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(srcs ${stub})
  endif()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

function(orvendal_library name dir)
  _orvendal_sources(srcs "${dir}")
  _orvendal_glob(hdrs "*.h" "${dir}")
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

function(orvendal_qt_library name dir)
  orvendal_library(${name} "${dir}" ${ARGN})
  # The moc step does not notice a header that appears in an existing build tree (its depfile only
  # lists the headers it saw): when the folder's headers change, its stamp is removed so it runs again.
  _orvendal_glob(hdrs "*.h" "${dir}")
  set(list_file ${CMAKE_BINARY_DIR}/autogen_inputs/${name}.txt)
  set(old_list "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old_list)
  endif()
  if(NOT old_list STREQUAL "${hdrs}")
    file(WRITE ${list_file} "${hdrs}")
    file(REMOVE ${CMAKE_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
  target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::Network)
  if(TARGET PkgConfig::ESPEAK)
    target_link_libraries(${name} PUBLIC PkgConfig::ESPEAK)
  endif()
endfunction()

function(orvendal_tests name dir)
  _orvendal_glob(srcs "*.cpp" "${dir}")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# Widget tests: offscreen platform and a private settings/data folder (see tests/support).
function(orvendal_qt_tests name dir)
  _orvendal_glob(srcs "*.cpp" "${dir}")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/QtTestMain.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # The toolkit's window-system interface (qt6-base-private-dev) lets a test close a window as the window
  # manager does.
  target_link_libraries(${name} PRIVATE ${ARGN} Qt6::Test Qt6::GuiPrivate GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
