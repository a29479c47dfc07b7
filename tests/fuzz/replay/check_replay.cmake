# Replays one fuzz corpus as a test: cmake -DREPLAY=program -DCORPUS=name
# -DWORK=folder -P check_replay.cmake, run in the folder that holds the corpora
# (so the corpus path is relative). The target's scratch files go into a temp
# folder of its own, which must be empty again afterwards.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB inputs LIST_DIRECTORIES false "corpus/${CORPUS}/*")
list(LENGTH inputs count)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "TMPDIR=${WORK}" "${REPLAY}" "corpus/${CORPUS}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the replay of corpus/${CORPUS} failed: ${result}")
endif()
if(NOT output MATCHES "replayed ${count} inputs")
  message(FATAL_ERROR "corpus/${CORPUS} holds ${count} inputs")
endif()
file(GLOB left "${WORK}/*")
if(left)
  message(FATAL_ERROR "the target left scratch files behind: ${left}")
endif()
file(REMOVE_RECURSE "${WORK}")
