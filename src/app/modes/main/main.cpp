#include "app/modes/BaseTesmoApplication.h"
#include "app/modes/Startup.h"
#include "utils/core/Log.h"

int main(int argc, char** argv)
{
    const auto application = createApplication(argc, argv);
    const int result = runApplication(*application);
    LOG_DEBUG("Return with result: ", result);
    return result;
}
