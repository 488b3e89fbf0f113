# Runs the demo's art generator on a story of one contact and checks the contact's avatar:
# a PNG of 256 x 256 pixels. With TOOL (the generator) and FOLDER (a scratch folder) set.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(WRITE ${FOLDER}/story.json
  [=[{"actors": [{"asset": "mia", "name": "Mia", "avatar": "images/avatars/mia.png"}]}]=])
execute_process(COMMAND ${TOOL} ${FOLDER} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_demo_assets ended with ${status}:\n${out}")
endif()
set(avatar ${FOLDER}/images/avatars/mia.png)
if(NOT EXISTS ${avatar})
  message(FATAL_ERROR "make_demo_assets wrote no ${avatar}:\n${out}")
endif()
# The PNG signature, then the IHDR chunk: width and height as 32-bit big-endian numbers.
file(READ ${avatar} header LIMIT 24 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a0000000d494844520000010000000100")
  message(FATAL_ERROR "${avatar} is not a 256 x 256 PNG (it begins ${header})")
endif()
