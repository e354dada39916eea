# Runs brantholm the way a user would and checks its exit code and what it says. CASE picks the run:
#   startup       the start-up and a short battle against the embedded stand-in: exit 0, the loaded state printed,
#                 the push channel opened
#   bad_flags     every malformed flag exits 2 with a one-line reason
#   unwritable    a persistent folder that cannot be written exits 1 and names it
#   out_of_ticks  a start-up cut short by --ticks exits 3
#   battle_track  --verbose shows the battle track asked for after "level_start"
#   broken_data   a copy of the sample data with a broken value: each issue printed, no battle, exit 1

# Runs the program with the arguments; fails unless it exits with `expected` and its output matches `pattern`.
function(expect_run expected pattern)
    execute_process(COMMAND "${BRANTHOLM}" ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL expected)
        message(FATAL_ERROR "brantholm ${ARGN} exited with ${code}, not ${expected}\n${out}${err}")
    endif()
    if(NOT "${out}${err}" MATCHES "${pattern}")
        message(FATAL_ERROR "brantholm ${ARGN} printed nothing like \"${pattern}\"\n${out}${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${RUN_DIR}")
file(MAKE_DIRECTORY "${RUN_DIR}")

if(CASE STREQUAL "startup")
    expect_run(0 "loaded: uid [0-9]+ level [0-9]+" --data-dir "${RUN_DIR}" --max-game-seconds 300)
    message("${out}${err}")
    if(NOT "${out}" MATCHES "\npush: channel open \\(verified TLS\\)\n")
        message(FATAL_ERROR "the push channel to the stand-in never opened")
    endif()
elseif(CASE STREQUAL "bad_flags")
    set(runs --ticks=0 --ticks=ten --seed=-1 --max-game-seconds=nan --max-game-seconds=inf --max-game-seconds=0
             --server=notaurl --server=ftp://127.0.0.1/ --no-such-flag)
    foreach(run IN LISTS runs)
        expect_run(2 "^brantholm: [^\n]+\n$" ${run} --data-dir "${RUN_DIR}")
        message("${run}: ${err}")
    endforeach()
elseif(CASE STREQUAL "unwritable")
    file(REMOVE_RECURSE "${RUN_DIR}")
    file(WRITE "${RUN_DIR}/persistent" "a plain file where the folder should be")
    expect_run(1 "persistent folder [^\n]*persistent cannot be used" --data-dir "${RUN_DIR}")
    message("${err}")
elseif(CASE STREQUAL "out_of_ticks")
    expect_run(3 "did not complete within 5 frames" --ticks 5 --data-dir "${RUN_DIR}")
elseif(CASE STREQUAL "battle_track")
    expect_run(0 "level_start.*Play music sound/vbj_lvl_music" --verbose --max-game-seconds 30 --data-dir "${RUN_DIR}")
elseif(CASE STREQUAL "broken_data")
    file(COPY "${SAMPLE_DATA}/grp_0" DESTINATION "${RUN_DIR}/data")
    file(READ "${RUN_DIR}/data/grp_0/sett.json" settings)
    string(REPLACE "\"speed_c\":100.0" "\"speed_c\":0" broken "${settings}")
    if(broken STREQUAL settings)
        message(FATAL_ERROR "the sample settings have no \"speed_c\":100.0")
    endif()
    file(WRITE "${RUN_DIR}/data/grp_0/sett.json" "${broken}")
    expect_run(1 "data issue: \\[StaticData\\] sett speed_c in built-in Static/grp_0/sett: [^\n]+\n.*no battle is played"
               --data "${RUN_DIR}/data" --data-dir "${RUN_DIR}/player")
    if("${out}" MATCHES "battle: ")
        message(FATAL_ERROR "a battle was played on broken data\n${out}")
    endif()
    message("${out}")
else()
    message(FATAL_ERROR "unknown CASE ${CASE}")
endif()
file(REMOVE_RECURSE "${RUN_DIR}")
