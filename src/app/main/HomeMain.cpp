/*
 * Registers the screens, then starts the Home edition.
 */
#include "app/startup/Boot.h"

#include "screens/registration/ScreenRegistration.h"

#if WRENFOLD_DEVELOPER_MENU
#include "screens/devmenu/DevMenu.h"
#endif

int main(int argc, char** argv) {
    // Registration must precede Main, which runs the application until exit.
    Client::Screens::RegisterScreens();
#if WRENFOLD_DEVELOPER_MENU
    Client::Screens::DevMenu::RegisterDevMenu();
#endif
    return Client::App::Main(Client::App::Edition::Home, argc, argv);
}
