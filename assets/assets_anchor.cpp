// The assets library holds only compiled-in resources; this unit gives it a body.
namespace velantro::assets {
int anchor()
{
    return 0;
}
} // namespace velantro::assets
