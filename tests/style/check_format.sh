#!/usr/bin/env bash
# Every C++ file of the repository as the root .clang-format writes it. Prints the places that
# differ and fails when there are any; `clang-format -i FILE` mends a file.
set -euo pipefail
cd "$1"
git ls-files -z '*.cpp' '*.h' '*.hpp' | xargs -0 clang-format --dry-run -Werror
