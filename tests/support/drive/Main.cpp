#include "support/drive/Driver.h"

int main(int argc, char** argv) { return Drive::Main(argc, argv); }
