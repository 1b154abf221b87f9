// The program starts with its splash page; there is no other entry and it
// reads no arguments, environment or settings.
#include "app/splash_page.h"
#include "platform/program.h"

int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, [] { forms::page<SPLASHSCREEN>().Load(); });
}
