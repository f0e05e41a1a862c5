# The doctor's own magistral recipes of the sample: the folder "magi" under
# VM.INI's PathToUpdate holds MagiList.txt (the names in sorted order) and
# one text file per recipe, named exactly as the recipe.
RECIPES = {
    "Mentolos hintőpor": [
        "Rp.",
        "   Mentholi                 0,5 g",
        "   Zinci oxidati           10,0 g",
        "   Talci               ad 100,0 g",
        "   M.f. pulv. adsp.",
        "D.S.: Külsőleg, naponta kétszer a viszkető bőrre hinteni.",
    ],
    "Szalicilos vazelin 2%": [
        "Rp.",
        "   Acidi salicylici         1,0 g",
        "   Vaselini albi        ad 50,0 g",
        "   M.f. ung.",
        "D.S.: Külsőleg, este a bőrkeményedésre kenni.",
    ],
}
