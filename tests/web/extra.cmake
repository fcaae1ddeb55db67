# The web tests' local HTTP server and their display set-up.
target_sources(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/web/local_http_server.cpp
                              ${CMAKE_CURRENT_SOURCE_DIR}/web/web_environment.cpp)
target_compile_definitions(${exe} PRIVATE LUNAVEX_WEB_DISPLAY)
