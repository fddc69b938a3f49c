#include "batch/ExistingTarget.h"

bool targetExists(const std::filesystem::path &target)
{
    std::error_code error;
    return std::filesystem::symlink_status(target, error).type() != std::filesystem::file_type::not_found && !error;
}
