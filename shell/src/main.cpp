#include "shell.hpp"

int main(int argc, char** argv) { return snapmender::shell::main_entry(argc, argv); }
