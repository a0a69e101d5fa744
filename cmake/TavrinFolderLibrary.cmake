# SPDX-License-Identifier: GPL-3.0-or-later
#
# tavrin_folder_library(<folder> SOURCES <file>... [LINKS <target>...])
#
# Makes the static library tavrin_<folder> from src/<folder> (call it from that folder's
# CMakeLists.txt). Its headers are included as "<folder>/Name.h" through an include root of
# its own, <build>/include/<folder>, which holds nothing but a link named <folder> to the
# source folder. The root is a PUBLIC include directory, so a target sees the headers of
# exactly the libraries it links, directly or through the ones it links: an include of a
# folder that is not below fails to compile ("No such file or directory"). Nothing puts src/
# itself on an include path. tests/layering checks this.
function(tavrin_folder_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)

  add_library(tavrin_${folder} STATIC ${arg_SOURCES})
  target_include_directories(tavrin_${folder} PUBLIC ${root})
  target_link_libraries(tavrin_${folder} PUBLIC ${arg_LINKS})
endfunction()
