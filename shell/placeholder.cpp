// The shell library; its windows arrive with their issues.
namespace {
[[maybe_unused]] int placeholder = 0;
}
