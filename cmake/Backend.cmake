# vortella_add_backend(HOST DISPLAY AUDIO [LIBRARY...]): the target
# vortella_backend_HOST that an executable links to run on that host. DISPLAY
# and AUDIO are the host's OBJECT libraries implementing the display seam and
# the audio output; their objects, and those of the half of the seam every
# host shares (vortella_host_seam), go into the executable whole. Any
# LIBRARY after them is linked too.
function(vortella_add_backend host display audio)
  add_library(vortella_backend_${host} INTERFACE)
  target_link_libraries(vortella_backend_${host} INTERFACE ${display} ${audio} vortella_host_seam
                        $<TARGET_OBJECTS:${display}> $<TARGET_OBJECTS:${audio}>
                        $<TARGET_OBJECTS:vortella_host_seam> ${ARGN})
endfunction()
