# Read by ctest after every area's discovered tests (a TEST_INCLUDE_FILES entry added after
# theirs); `discovered_lists` names the variables that hold the discovered test names.

# Tests that run the game in a window against the wall clock (the sound of a real run against its
# frames, the spacing of paced frames, a run shot after its first sounds are made) run alone, so a
# busy machine does not skew what they measure and no window opened beside theirs takes its focus,
# which pauses a run. Every other test steps time itself and shares the machine freely. A new such
# test's suite is named *RealTime*.
set(wall_clock_patterns "^([^.]*/)?AudioSchedule\\." "^([^.]*/)?FrameLog\\." "^[^.]*RealTime[^.]*\\." "^TestSongScreenshot\\.MidRun"
  "^PracticeSession\\.TheChartSceneInTheWindow")

# The suites whose tests take seconds (loops of launches or of whole matches, windows) start first,
# so the run does not end waiting on one of them. After a run ctest orders the others by the times
# it measured.
set(long_patterns "^VersusPlayCommand\\." "^RecordCrash\\." "^PreferencesKill\\." "^SoakCommand\\."
  "Screenshot\\.")
set(long_cost 1000)

foreach(list IN LISTS discovered_lists)
  foreach(test IN LISTS ${list})
    foreach(pattern IN LISTS wall_clock_patterns)
      if(test MATCHES "${pattern}")
        set_tests_properties("${test}" PROPERTIES RUN_SERIAL TRUE COST ${long_cost})
      endif()
    endforeach()
    foreach(pattern IN LISTS long_patterns)
      if(test MATCHES "${pattern}")
        set_tests_properties("${test}" PROPERTIES COST ${long_cost})
      endif()
    endforeach()
  endforeach()
endforeach()
