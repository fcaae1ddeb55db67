# The main window opens web views (the share page).
target_sources(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/web/web_environment.cpp)
