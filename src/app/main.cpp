#include "ui/app/AppMain.h"

int main(int argc, char** argv)
{
    return velantro::appMain(argc, argv);
}
