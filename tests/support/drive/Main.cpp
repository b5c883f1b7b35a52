#include "support/drive/ActivityCommands.h"
#include "support/drive/Driver.h"

#include "support/world/WorldCommands.h"

#include "app/startup/Boot.h"

int main(int argc, char** argv) {
    Drive::RegisterActivityCommands();
    Drive::RegisterWorldCommands();
    Drive::Commands::SetStartUp([](const Drive::Options& options) {
        Client::App::Boot(options.Edition == "classroom" ? Client::App::Edition::Classroom
                                                         : Client::App::Edition::Home);
    });
    return Drive::Main(argc, argv);
}
