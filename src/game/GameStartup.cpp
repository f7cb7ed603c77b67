#include "game/GameStartup.h"

#include "app/NativeEntries.h"
#include "game/ScreenTable.h"

void GameStartup::configure() {
    ScreenTable::install();
    NativeEntries::listen();
}
