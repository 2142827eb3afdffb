/*
 * Reads a fixture file from the test folder whole, in binary mode, into a string.
 */
#include "support_integration.h"

#include <fstream>
#include <sstream>

std::string Fixture(const char* name) {
    std::ifstream in(std::string(QUILLERY_TEST_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
