object frmPageHeader: TfrmPageHeader
  Width = 520
  Height = 300
  Caption = 'Page Header'
  Position = poScreenCenter
  Menu = mnuHeader
  ActiveControl = mmoHeader
  Font.Name = 'Arial'
  Font.Size = 9
  object mnuHeader: TMainMenu
    object mnuText: TMenuItem
      Caption = '&Text'
      object mnuFont: TMenuItem
        Caption = 'Change &Font'
        ShortCut = 16454
        OnClick = mnuFontClick
      end
    end
  end
  object pnlButtons: TPanel
    Height = 36
    Align = alBottom
    BevelOuter = bvNone
    object btnDone: TButton
      Left = 8
      Top = 6
      Width = 75
      Height = 25
      Caption = 'Done'
      ModalResult = mrOk
    end
  end
  object mmoHeader: TRichEdit
    Align = alClient
    Font.Name = 'Arial'
    Font.Size = 10
    ScrollBars = ssVertical
    WantTabs = True
  end
end
