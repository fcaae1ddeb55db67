# The card folder writes JPEG files through libjpeg(-turbo).
find_package(JPEG REQUIRED)
target_link_libraries(cards_objs PUBLIC JPEG::JPEG)
