# The web build's header-only libraries (JSON, vectors, stb_truetype): their folders are staged
# under the build tree, because find_package would put all of /usr/include (glibc's headers
# too) on the wasm compile line.
set(glowgate_staged_include "${CMAKE_BINARY_DIR}/staged-include")
file(MAKE_DIRECTORY "${glowgate_staged_include}")
foreach(lib nlohmann glm stb)
  if(NOT EXISTS "/usr/include/${lib}")
    message(FATAL_ERROR "/usr/include/${lib} is missing (scripts/install-deps)")
  endif()
  if(NOT EXISTS "${glowgate_staged_include}/${lib}")
    file(CREATE_LINK "/usr/include/${lib}" "${glowgate_staged_include}/${lib}" SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${glowgate_staged_include}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${glowgate_staged_include}")
# No threads on the web: the engine's writer writes at once there, and nothing else needs them.
add_library(Threads::Threads INTERFACE IMPORTED)
