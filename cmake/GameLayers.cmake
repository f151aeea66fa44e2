# The layers of the whole tree, lowest first, and what each may include. LayerCheck.cmake fails the
# build on an include of a layer a file cannot reach through its layer's USES; a file belongs to the
# layer with the longest folder that holds it, so a layer's subfolder inside another's is its own.
#
#   engine    (nothing)            objects and components, UI model, input, routines, tweens, store;
#                                  its folders in an order of their own (below)
#   platform  engine               the desktop (SDL2), headless and browser backends
#   sdk       engine               the stand-ins for the outside services
#   model     (nothing)            the board: tubes, pour rules, level generator
#   solver    model engine         the searches the automatic player and the tools share
#   base      model engine sdk     singletons, helpers, saved progress, colours, JSON loading,
#                                  the analytics event names
#   ads       base                 the ads manager, its networks and the game-side facade
#   services  ads                  remote configuration, analytics, notifications, login, and the
#                                  direct IronSource module (it logs its shows through analytics)
#   shell     services             the interface the play stage uses: audio, art, popups, dialogs,
#                                  shop, effects, helpers, and the registry of published controllers
#   puzzle    shell solver         the play stage
#   root      puzzle               the stage switcher, the first stage and the scenes; programs and
#                                  tests link it as tintrove_game
#   app, tools, tests  root platform   the executable, the programs, the tests (each its own)
#
# The game's layers (model to root) each build as a library of their own (tintrove_<layer>) that
# links only the layers it uses. The root is the one layer that sees both the play stage and the
# dialogs drawn above it: it builds the scenes and hands the stage switcher to the registry of
# controllers (shell/GameController.h), which only holds it.
set(TINTROVE_LAYERS model solver base ads services shell puzzle root)
# The engine's own folders are layers too, lowest first; "engine" stands for all of them.
set(TINTROVE_ENGINE_LAYERS engine_core engine_files engine_runtime engine_time engine_routine engine_scene
  engine_store engine_resources engine_platform engine_audio engine_ui engine_input engine_tween
  engine_loop engine_script)
set(TINTROVE_CHECKED_LAYERS ${TINTROVE_ENGINE_LAYERS} engine platform sdk ${TINTROVE_LAYERS} app tools tests)
# The top folders of the tree; an include that starts with none of them is the includer's own
# (a test's "support/EngineFixture.h", a tool's "BenchScene.h").
set(TINTROVE_TOP_FOLDERS engine platform sdk puzzle shell ads services app tools tests)

# core: objects, log, maths; files: bounded reads of regular files and replacing writes; runtime: the world, the main-thread queue, the workers; time: the
# clocks and timers; then routines, the scene tree, the store, resources and the platform interface,
# sound and the UI model, input, tweens, the frame order (loop) and the script driver.
set(TINTROVE_LAYER_engine_core_USES)
set(TINTROVE_LAYER_engine_files_USES engine_core)
set(TINTROVE_LAYER_engine_runtime_USES engine_files)
set(TINTROVE_LAYER_engine_time_USES engine_runtime)
set(TINTROVE_LAYER_engine_routine_USES engine_time)
set(TINTROVE_LAYER_engine_scene_USES engine_routine)
set(TINTROVE_LAYER_engine_store_USES engine_scene)
set(TINTROVE_LAYER_engine_resources_USES engine_scene)
set(TINTROVE_LAYER_engine_platform_USES engine_scene)
set(TINTROVE_LAYER_engine_audio_USES engine_store engine_resources engine_platform)
set(TINTROVE_LAYER_engine_ui_USES engine_store engine_resources engine_platform)
set(TINTROVE_LAYER_engine_input_USES engine_audio engine_ui)
set(TINTROVE_LAYER_engine_tween_USES engine_input)
set(TINTROVE_LAYER_engine_loop_USES engine_tween)
set(TINTROVE_LAYER_engine_script_USES engine_loop)
foreach(layer ${TINTROVE_ENGINE_LAYERS})
  string(REPLACE "engine_" "engine/" dir ${layer})
  set(TINTROVE_LAYER_${layer}_DIRS ${dir})
endforeach()
set(TINTROVE_LAYER_engine_DIRS)
set(TINTROVE_LAYER_engine_USES engine_script)
set(TINTROVE_LAYER_platform_DIRS platform)
set(TINTROVE_LAYER_platform_USES engine)
set(TINTROVE_LAYER_sdk_DIRS sdk)
set(TINTROVE_LAYER_sdk_USES engine)

set(TINTROVE_LAYER_model_DIRS puzzle/model)
set(TINTROVE_LAYER_model_USES)
set(TINTROVE_LAYER_solver_DIRS puzzle/solver)
set(TINTROVE_LAYER_solver_USES model engine)
set(TINTROVE_LAYER_base_DIRS shell/base puzzle/progress puzzle/colours services/json services/events)
set(TINTROVE_LAYER_base_USES model engine sdk)
set(TINTROVE_LAYER_ads_DIRS ads)
set(TINTROVE_LAYER_ads_USES base)
# The direct IronSource module sits with the ads but logs its shows through the analytics component.
set(TINTROVE_LAYER_services_DIRS services ads/direct)
# The remote configuration hands the ads set-up to the ads manager.
set(TINTROVE_LAYER_services_USES ads)
set(TINTROVE_LAYER_shell_DIRS shell)
set(TINTROVE_LAYER_shell_USES services)
set(TINTROVE_LAYER_puzzle_DIRS puzzle)
set(TINTROVE_LAYER_puzzle_USES shell solver)
set(TINTROVE_LAYER_root_DIRS shell/stages)
set(TINTROVE_LAYER_root_USES puzzle)
set(TINTROVE_LAYER_app_DIRS app)
set(TINTROVE_LAYER_app_USES root platform)
set(TINTROVE_LAYER_tools_DIRS tools)
set(TINTROVE_LAYER_tools_USES root platform)
set(TINTROVE_LAYER_tests_DIRS tests)
set(TINTROVE_LAYER_tests_USES root platform)

# Everything a layer may include: what it uses and, in turn, what those use.
function(tintrove_layer_reach layer out)
  set(reach)
  set(pending ${TINTROVE_LAYER_${layer}_USES})
  while(pending)
    list(POP_FRONT pending next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND pending ${TINTROVE_LAYER_${next}_USES})
    endif()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# The layer of a source path relative to the source root, or "" when it is in none. The longest
# folder that holds the path names it, so a layer's subfolder inside another's folder is its own.
function(tintrove_layer_of path out)
  set(found "")
  set(found_length 0)
  foreach(layer ${TINTROVE_CHECKED_LAYERS})
    foreach(dir ${TINTROVE_LAYER_${layer}_DIRS})
      string(FIND "${path}" "${dir}/" at)
      string(LENGTH "${dir}" length)
      if(at EQUAL 0 AND length GREATER found_length)
        set(found ${layer})
        set(found_length ${length})
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The files (headers and sources) of a layer under `root`, relative to it.
function(tintrove_layer_files root layer out)
  set(result)
  foreach(dir ${TINTROVE_LAYER_${layer}_DIRS})
    file(GLOB_RECURSE found RELATIVE ${root} ${root}/${dir}/*.h ${root}/${dir}/*.cpp)
    foreach(path ${found})
      tintrove_layer_of(${path} owner)
      if(owner STREQUAL layer)
        list(APPEND result ${path})
      endif()
    endforeach()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
