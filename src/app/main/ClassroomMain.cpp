/*
 * Starts the Classroom edition through the entry point both editions share.
 */
#include "app/startup/Boot.h"

int main(int argc, char** argv) { return Client::App::Main(Client::App::Edition::Classroom, argc, argv); }
