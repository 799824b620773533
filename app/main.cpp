// Quorin: desktop back-office client. The command line gives the user code, the login
// name and the password.
#include "app/Startup.h"

int main(int argc, char **argv)
{
    return runQuorin(argc, argv);
}
