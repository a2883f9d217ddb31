# The files an install puts under its prefix (here /usr), one a line, in
# byte order; shared by the install and package checks. Sourced.
installed_sizes="16 32 48 64 128 256"
installed_files() {
    {
        echo usr/bin/ruvo
        echo usr/bin/ruvo-count
        echo usr/share/man/man1/ruvo.1.gz
        echo usr/share/man/man1/ruvo-count.1.gz
        echo usr/share/bash-completion/completions/ruvo-count
        echo usr/share/zsh/site-functions/_ruvo-count
        echo usr/share/fish/vendor_completions.d/ruvo-count.fish
        echo usr/share/doc/ruvo/changelog.gz
        echo usr/share/doc/ruvo/copyright
        echo usr/share/applications/ruvo.desktop
        echo usr/share/metainfo/org.example.ruvo.metainfo.xml
        echo usr/share/icons/hicolor/scalable/apps/ruvo.svg
        for n in $installed_sizes; do echo "usr/share/icons/hicolor/${n}x${n}/apps/ruvo.png"; done
    } | LC_ALL=C sort
}
