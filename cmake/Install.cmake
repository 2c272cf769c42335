# `cmake --install` puts the game, the level tool and the services server in <prefix>/bin and the data in
# <prefix>/share/knockroll. The installed game finds its data there, by the path from its own folder
# (engine/assets/Assets.cpp), so the prefix can move and the source tree can go.
include(GNUInstallDirs)
file(RELATIVE_PATH installed_data ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/knockroll)
target_compile_definitions(engine PRIVATE KNOCKROLL_INSTALLED_DATA_DIR="${installed_data}")

install(TARGETS knockroll levelgen knockroll-services RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/knockroll)
