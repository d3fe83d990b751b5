// doorplate-settings: the settings tool of the door-plate indicator light.
#include "form1.h"
#include "program.h"

int main(int argc, char** argv) {
    return app::runSettingsTool(argc, argv, form1::load);
}
