# Runs every benchmark once in its short form and fails when one reports an error or the program
# fails. Timings are not judged: a missed budget shows in a benchmark's label, not here.
#   cmake -DBENCH=<emberglen_bench> -DOUT=<json file> -P RunShortForm.cmake
cmake_minimum_required(VERSION 3.25)

set(ENV{EMBERGLEN_BENCH_SHORT} 1)

execute_process(COMMAND ${BENCH} --benchmark_list_tests=true
                OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "listing the benchmarks failed: ${status}")
endif()
string(STRIP "${listed}" listed)
string(REPLACE "\n" ";" listed "${listed}")

# A minimum time of zero is one iteration for the benchmarks that let the library choose.
file(REMOVE ${OUT})
execute_process(COMMAND ${BENCH} --benchmark_filter=. --benchmark_min_time=0
                        --benchmark_out=${OUT} --benchmark_out_format=json
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the benchmarks exited with ${status}")
endif()

file(READ ${OUT} report)
string(JSON count LENGTH "${report}" benchmarks)
set(ran)
set(errors)
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${report}" benchmarks ${i} name)
    list(APPEND ran "${name}")
    string(JSON failed ERROR_VARIABLE no_error GET "${report}" benchmarks ${i} error_occurred)
    if(failed)
      string(JSON why GET "${report}" benchmarks ${i} error_message)
      list(APPEND errors "${name}: ${why}")
    endif()
  endforeach()
endif()

foreach(name IN LISTS listed)
  if(NOT name IN_LIST ran)
    list(APPEND errors "${name}: did not run")
  endif()
endforeach()
if(errors)
  list(JOIN errors "\n  " errors)
  message(FATAL_ERROR "benchmarks that failed:\n  ${errors}")
endif()
