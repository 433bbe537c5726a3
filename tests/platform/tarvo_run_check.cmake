# Runs tarvo-run in one situation and checks its exit status, its messages
# and the files it leaves. Called as a test with
#   -DMODE=example|missing_project|no_arguments|engine_missing
#   -DRUNNER=<tarvo-run> -DPROJECT=<example .tv6d> -DWORKDIR=<scratch dir>
# A private TMPDIR shows whether the runner's run directory is cleaned up.

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

file(REMOVE_RECURSE "${WORKDIR}")
set(run_dir "${WORKDIR}/run")
set(tmp_dir "${WORKDIR}/tmp")
file(MAKE_DIRECTORY "${run_dir}" "${tmp_dir}")
# The runner reports physical paths.
file(REAL_PATH "${run_dir}" run_dir)

get_filename_component(name "${PROJECT}" NAME_WE)
get_filename_component(source_dir "${PROJECT}" DIRECTORY)
# Always a copy: a run writes its report and plot file beside the project.
file(COPY "${source_dir}/${name}.tv6d" "${source_dir}/${name}.cpt" DESTINATION "${run_dir}")

set(runner "${RUNNER}")
set(args "${name}.tv6d")
if(MODE STREQUAL "missing_project")
  set(args "no-such-project.tv6d")
elseif(MODE STREQUAL "no_arguments")
  set(args "")
elseif(MODE STREQUAL "engine_missing")
  # A copy of the runner in a directory without the engine library.
  file(MAKE_DIRECTORY "${WORKDIR}/alone")
  file(COPY "${RUNNER}" DESTINATION "${WORKDIR}/alone")
  get_filename_component(runner_name "${RUNNER}" NAME)
  set(runner "${WORKDIR}/alone/${runner_name}")
endif()

# The project is given relative to the working directory: the runner must
# make it absolute before it changes directory.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "TMPDIR=${tmp_dir}" "${runner}" ${args}
  WORKING_DIRECTORY "${run_dir}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "exit status: ${rc}\n--- stdout:\n${out}\n--- stderr:\n${err}")

file(GLOB left_in_tmp "${tmp_dir}/*")
if(left_in_tmp)
  fail("the runner left files in its temporary directory: ${left_in_tmp}")
endif()
if(EXISTS "${run_dir}/names.dat")
  fail("names.dat was written beside the project")
endif()

set(report "${run_dir}/${name}.tv6o")
set(plot "${run_dir}/${name}.tv6p")

if(MODE STREQUAL "example")
  if(NOT rc EQUAL 0)
    fail("expected exit status 0, got ${rc}")
  endif()
  foreach(f "${report}" "${plot}")
    if(NOT EXISTS "${f}")
      fail("not written: ${f}")
    endif()
    file(SIZE "${f}" size)
    if(size EQUAL 0)
      fail("empty: ${f}")
    endif()
  endforeach()
  string(FIND "${out}" "Report written to ${report}" at)
  if(at EQUAL -1)
    fail("the runner does not say where the report went")
  endif()
  string(FIND "${out}" "Plot data written to ${plot}" at)
  if(at EQUAL -1)
    fail("the runner does not say where the plot data went")
  endif()
else()
  if(MODE STREQUAL "engine_missing")
    set(expected_rc 3)
    set(expected_text "cannot load the engine")
  elseif(MODE STREQUAL "missing_project")
    set(expected_rc 2)
    set(expected_text "project file not found: ${run_dir}/no-such-project.tv6d")
  else()
    set(expected_rc 2)
    set(expected_text "Usage: tarvo-run PROJECT.tv6d")
  endif()
  if(NOT rc EQUAL expected_rc)
    fail("expected exit status ${expected_rc}, got ${rc}")
  endif()
  string(FIND "${err}" "${expected_text}" at)
  if(at EQUAL -1)
    fail("expected the message '${expected_text}'")
  endif()
  if(EXISTS "${report}" OR EXISTS "${plot}")
    fail("a report or plot file was written although nothing could run")
  endif()
endif()
