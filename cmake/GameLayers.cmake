# The game's layers, lowest first. Each builds as its own library that links only the layers
# below it, so a call upward fails to link; LayerCheck.cmake fails the build on an include upward.
# A file belongs to the first layer whose list or folder holds it.
set(TINTROVE_LAYERS model solver base ads services game)

# Pure functions over boards: only the standard library.
set(TINTROVE_LAYER_model_DIRS puzzle/model)
set(TINTROVE_LAYER_model_USES)
# The solver the automatic player and the tools share.
set(TINTROVE_LAYER_solver_DIRS puzzle/solver)
set(TINTROVE_LAYER_solver_USES model engine)
# Singletons, helpers and saved progress.
set(TINTROVE_LAYER_base_FILES
  shell/Singleton.h shell/MPHelper.h shell/MPHelper.cpp shell/FormatUtil.h shell/FormatUtil.cpp
  shell/BaseController.h shell/BaseController.cpp shell/DataResources.h
  puzzle/GameConfig.h puzzle/DataGame.h puzzle/DataGame.cpp puzzle/Preference.h puzzle/Preference.cpp
  puzzle/UnreadableCopies.h puzzle/UnreadableCopies.cpp
  services/JsonMapper.h services/JsonMapper.cpp services/FileUtils.h services/FileUtils.cpp
  services/JSONUtils.h services/JSONUtils.cpp services/EventName.h)
set(TINTROVE_LAYER_base_USES model engine sdk)
set(TINTROVE_LAYER_ads_DIRS ads)
set(TINTROVE_LAYER_ads_USES base model engine sdk)
set(TINTROVE_LAYER_services_DIRS services)
# The direct IronSource module sits with the ads but logs its shows through the analytics component.
set(TINTROVE_LAYER_services_FILES ads/ironsource/IronSourceModule.h ads/ironsource/IronSourceModule.cpp)
# The remote configuration hands the ads set-up to the ads manager.
set(TINTROVE_LAYER_services_USES ads base model engine sdk)
# The play stage, the interface and the root that wires the stages.
set(TINTROVE_LAYER_game_DIRS puzzle shell)
set(TINTROVE_LAYER_game_USES ads services base solver model engine sdk)

# The layer of a source path relative to the source root, or "" when it is in none.
function(tintrove_layer_of path out)
  foreach(layer ${TINTROVE_LAYERS})
    if(path IN_LIST TINTROVE_LAYER_${layer}_FILES)
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  foreach(layer ${TINTROVE_LAYERS})
    foreach(dir ${TINTROVE_LAYER_${layer}_DIRS})
      string(FIND "${path}" "${dir}/" at)
      if(at EQUAL 0)
        set(${out} ${layer} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} "" PARENT_SCOPE)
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
  foreach(path ${TINTROVE_LAYER_${layer}_FILES})
    if(EXISTS ${root}/${path})
      list(APPEND result ${path})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
