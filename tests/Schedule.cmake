# Read by ctest after every area's discovered tests (a TEST_INCLUDE_FILES entry added after
# theirs); `discovered_lists` names the variables that hold the discovered test names.

# Tests that run the game in a window against the wall clock (the sound of a real run against its
# frames, the spacing of paced frames) open it on an X server of their own, where no window opened
# by another test takes its focus, which would pause the run. They keep to two lanes, so that they
# hold at most two of the run's slots while they mostly wait on the clock, and start first, as the
# longest. Every other test steps time itself and shares the machine freely. A new such test's suite
# is named *RealTime*, and it opens its window with a PrivateDisplay (tests/support/PrivateDisplay.h).
set(wall_clock_lane_1 "^([^.]*/)?AudioSchedule\\.Run" "^([^.]*/)?FrameLog\\.")
set(wall_clock_lane_2 "^([^.]*/)?AudioSchedule\\.Preview" "^[^.]*RealTime[^.]*\\.")

# The suites whose tests take seconds (loops of launches or of whole matches, windows) start first,
# so the run does not end waiting on one of them. After a run ctest orders the others by the times
# it measured.
set(long_patterns "^VersusPlayCommand\\." "^RecordCrash\\." "^PreferencesKill\\." "^SoakCommand\\."
  "Screenshot\\.")
set(long_cost 1000)

foreach(list IN LISTS discovered_lists)
  foreach(test IN LISTS ${list})
    foreach(lane 1 2)
      foreach(pattern IN LISTS wall_clock_lane_${lane})
        if(test MATCHES "${pattern}")
          set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK wall_clock_${lane} COST ${long_cost})
        endif()
      endforeach()
    endforeach()
    foreach(pattern IN LISTS long_patterns)
      if(test MATCHES "${pattern}")
        set_tests_properties("${test}" PROPERTIES COST ${long_cost})
      endif()
    endforeach()
  endforeach()
endforeach()
