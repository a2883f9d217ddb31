# Each layer's target sees only the headers of the layers it links. Sources
# include "folder/header.h"; a target's include root holds nothing but a
# link named after its own folder, so an include that runs the wrong way,
# to a layer the target does not link, fails to build.
function(ruvo_layer_headers target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" root_name ${folder})
  set(root ${PROJECT_BINARY_DIR}/layers/${root_name})
  get_filename_component(link_parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# A GoogleTest executable run by CTest. QT: a window test, run on Qt's
# offscreen platform with the program's font and Japanese Qt texts.
# FIXTURE: a CTest fixture its tests need set up before they run.
#   ruvo_add_test(name SOURCES a.cpp ... LIBS lib ... [QT] [ENVIRONMENT v=x ...] [TIMEOUT s] [FIXTURE f])
function(ruvo_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 test "QT" "TIMEOUT;FIXTURE" "SOURCES;LIBS;ENVIRONMENT")
  add_executable(${name} ${test_SOURCES})
  # Tests reach their fixtures as "tests/folder/header.h".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE RUVO_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")
  set(environment ${test_ENVIRONMENT})
  if(test_QT)
    target_link_libraries(${name} PRIVATE ${test_LIBS} ruvo_qt_test_main)
    list(APPEND environment "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE ${test_LIBS} GTest::gtest_main)
  endif()
  set(properties "")
  if(environment)
    list(APPEND properties ENVIRONMENT "${environment}")
  endif()
  if(test_TIMEOUT)
    list(APPEND properties TIMEOUT ${test_TIMEOUT})
  endif()
  if(test_FIXTURE)
    list(APPEND properties FIXTURES_REQUIRED ${test_FIXTURE})
  endif()
  # Named by the cases' names alone: the values GoogleTest would add print as
  # bytes and pointers, which differ from build to build.
  gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES ${properties})
endfunction()
