# Runs brantholm against its embedded stand-in server, with a short battle: it must exit 0 and print the loaded state.
file(REMOVE_RECURSE "${RUN_DIR}")
execute_process(COMMAND "${BRANTHOLM}" --data-dir "${RUN_DIR}" --max-game-seconds 300 RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code EQUAL 0)
    message(FATAL_ERROR "brantholm exited with ${code}")
endif()
if(NOT out MATCHES "loaded: uid [0-9]+ level [0-9]+")
    message(FATAL_ERROR "brantholm printed no loaded state")
endif()
file(REMOVE_RECURSE "${RUN_DIR}")
