#include "app/startup/Boot.h"

#include "screens/registration/ScreenRegistration.h"

int main(int argc, char** argv) {
    Client::Screens::RegisterScreens();
    return Client::App::Main(Client::App::Edition::Home, argc, argv);
}
