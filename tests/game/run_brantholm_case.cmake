# Runs brantholm the way a user would and checks its exit code and what it says. CASE picks the run:
#   startup       the start-up and a short battle against the embedded stand-in: exit 0, the loaded state printed,
#                 the push channel opened
#   bad_flags     every malformed flag exits 2 with a one-line reason
#   unwritable    a persistent folder that cannot be written exits 1 and names it
#   out_of_ticks  a start-up cut short by --ticks exits 3
#   server_down   a server nobody answers at: the no-connection window opens, nobody retries, exit 1 with the reason
#   battle_track  --verbose shows the battle track asked for after "level_start"
#   battle_cap    a battle stopped at --max-game-seconds says so and sends no "level_end"
#   replay_full   a replay log that cannot be written is named with the reason, exit 1
#   seed          the battle of --seed SEED clears two boss waves or more and is lost before the default cap;
#                 its waves go to SEED_DIR for the median case
#   seed_median   the median of the seeds' waves reached is 20 or more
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
elseif(CASE STREQUAL "server_down")
    expect_run(1 "brantholm: start-up failed: no connection to the server: the no-connection window opened"
               --server http://127.0.0.1:1/ --data-dir "${RUN_DIR}")
    message("${out}")
elseif(CASE STREQUAL "out_of_ticks")
    expect_run(3 "did not complete within 5 frames" --ticks 5 --data-dir "${RUN_DIR}")
elseif(CASE STREQUAL "battle_track")
    expect_run(0 "level_start.*Play music sound/vbj_lvl_music" --verbose --max-game-seconds 30 --data-dir "${RUN_DIR}")
elseif(CASE STREQUAL "battle_cap")
    expect_run(0 "battle: stopped at the cap after 30.0 game seconds[^\n]*\n.*level end: not sent \\(stopped at the cap\\)"
               --verbose --max-game-seconds 30 --data-dir "${RUN_DIR}")
    if("${out}" MATCHES "level_end")
        message(FATAL_ERROR "a battle stopped at the cap sent a level end\n${out}")
    endif()
elseif(CASE STREQUAL "replay_full")
    expect_run(1 "cannot write the replay log /dev/full: No space left on device" --max-game-seconds 30
               --replay-log /dev/full --data-dir "${RUN_DIR}")
elseif(CASE STREQUAL "seed")
    expect_run(0 "battle: lost after [0-9.]+ game seconds" --seed ${SEED} --data-dir "${RUN_DIR}")
    string(REGEX MATCH "waves reached: ([0-9]+)" waves "${out}")
    set(waves ${CMAKE_MATCH_1})
    string(REGEX MATCH "boss waves cleared: ([0-9]+)" clears "${out}")
    set(clears ${CMAKE_MATCH_1})
    if("${out}" MATCHES "broken invariant" OR clears LESS 2)
        message(FATAL_ERROR "seed ${SEED}: ${clears} boss waves cleared, waves reached ${waves}\n${out}")
    endif()
    # The player upgrades and draws from its wheel; the partner draws its artifacts.
    string(REGEX MATCH "player: [^\n]* ([0-9]+) upgrades, ([0-9]+) artifacts" player "${out}")
    set(player_upgrades ${CMAKE_MATCH_1})
    set(player_artifacts ${CMAKE_MATCH_2})
    string(REGEX MATCH "partner: [^\n]* ([0-9]+) upgrades, ([0-9]+) artifacts" partner "${out}")
    set(partner_artifacts ${CMAKE_MATCH_2})
    if(player_upgrades LESS 1 OR player_artifacts LESS 1 OR partner_artifacts LESS 1)
        message(FATAL_ERROR "seed ${SEED}: no upgrade or artifact where one is due\n${out}")
    endif()
    file(MAKE_DIRECTORY "${SEED_DIR}")
    file(WRITE "${SEED_DIR}/${SEED}" "${waves}")
    message("seed ${SEED}: waves reached ${waves}, boss waves cleared ${clears}")
elseif(CASE STREQUAL "seed_median")
    file(GLOB runs "${SEED_DIR}/*")
    set(all "")
    foreach(run IN LISTS runs)
        file(READ "${run}" waves)
        string(LENGTH "${waves}" digits)
        # Zero-padded, so that the text sort is the numeric one.
        math(EXPR padding "4 - ${digits}")
        string(SUBSTRING "0000" 0 ${padding} pad)
        list(APPEND all "${pad}${waves}")
    endforeach()
    list(LENGTH all count)
    if(NOT count EQUAL 10)
        message(FATAL_ERROR "${count} of the 10 seeds' runs finished: ${all}")
    endif()
    list(SORT all)
    list(GET all 4 lower)
    list(GET all 5 upper)
    math(EXPR median_twice "${lower} + ${upper}")
    message("waves reached, sorted: ${all}; median ${median_twice} / 2")
    if(median_twice LESS 40)
        message(FATAL_ERROR "the median run reaches wave ${median_twice} / 2, below 20")
    endif()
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
