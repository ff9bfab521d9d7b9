# FFmpeg's decoding libraries for the Windows build: fetched from Debian's
# source package and cross-built into the build tree by build.sh (once; the
# result is kept there), then linked statically into bass.dll.
set(QUAVIO_FFMPEG_DIR ${CMAKE_BINARY_DIR}/ffmpeg)
set(QUAVIO_FFMPEG_PREFIX ${QUAVIO_FFMPEG_DIR}/install)
set(ffmpeg_libs avformat avcodec swresample avutil)
set(ffmpeg_files)
foreach(l ${ffmpeg_libs})
  list(APPEND ffmpeg_files ${QUAVIO_FFMPEG_PREFIX}/lib/lib${l}.a)
endforeach()
add_custom_command(OUTPUT ${ffmpeg_files}
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/build.sh ${QUAVIO_FFMPEG_DIR} ${QUAVIO_FFMPEG_PREFIX}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/build.sh ${CMAKE_CURRENT_LIST_DIR}/components.sh
  COMMENT "FFmpeg from Debian's source, cross-built for i686"
  USES_TERMINAL VERBATIM)
add_custom_target(quavio_ffmpeg_build DEPENDS ${ffmpeg_files})
file(MAKE_DIRECTORY ${QUAVIO_FFMPEG_PREFIX}/include)
add_library(quavio_ffmpeg INTERFACE)
add_dependencies(quavio_ffmpeg quavio_ffmpeg_build)
target_include_directories(quavio_ffmpeg SYSTEM INTERFACE ${QUAVIO_FFMPEG_PREFIX}/include)
target_link_libraries(quavio_ffmpeg INTERFACE ${ffmpeg_files} bcrypt)
