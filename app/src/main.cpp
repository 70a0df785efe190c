/*
 * Process entry point: passes the arguments to the library's run and returns its exit status.
 */
#include "lib.hpp"

int main(int argc, char** argv) { return Snapmender_lib::run(argc, argv); }
