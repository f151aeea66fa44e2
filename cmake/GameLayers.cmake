# The game's layers, lowest first. Each builds as its own library (tintrove_<layer>) that links
# only the layers it uses; LayerCheck.cmake fails the build on an include of a layer it cannot
# reach through them. A file belongs to the first layer whose list or folder holds it.
#
#   model     (nothing)            the board: tubes, pour rules, level generator
#   solver    model engine         the searches the automatic player and the tools share
#   base      model engine sdk     singletons, helpers, saved progress, how a colour id is drawn
#   ads       base                 the ads manager, its networks and the game-side facade
#   services  ads                  remote configuration, analytics, notifications, login
#   shell     services             the interface the play stage uses: audio, art, popups, dialogs,
#                                  shop, effects, helpers, and the registry of published controllers
#   puzzle    shell solver         the play stage
#   root      puzzle               the stage switcher, the first stage and the scenes; programs and
#                                  tests link it as tintrove_game
#
# The root is the one layer that sees both the play stage and the dialogs drawn above it: it builds
# the scenes, finds the play stage and hands the shop and the settings their way to the board. The
# root component (shell/GameController.*) publishes the stage switcher among the other controllers,
# so the switcher is declared in the shell (shell/ScreenManager.h) for that look-up alone, and
# defined in the root: nothing below the root calls it.
set(TINTROVE_LAYERS model solver base ads services shell puzzle root)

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
  foreach(layer ${TINTROVE_LAYERS})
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
