# wxWidgets for the windowed game: wx's find module gives variables only, so
# they are wrapped once in the interface target hexalume_wx that every library
# with window code links (and no other does).
find_package(wxWidgets 3.2 REQUIRED COMPONENTS media core base)
add_library(hexalume_wx INTERFACE)
target_include_directories(hexalume_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(hexalume_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(hexalume_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(hexalume_wx INTERFACE ${wxWidgets_LIBRARIES})
