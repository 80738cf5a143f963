#include "app/modes/Startup.h"

int main(int argc, char** argv)
{
    return runApplication(argc, argv);
}
